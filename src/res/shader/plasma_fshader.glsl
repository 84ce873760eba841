// Plasma: four sine waves over the plane, two of them shifted by c; iter / norm
// sets how many times the palette repeats across the range of their sum.
// outputColor comes from output_prelude.glsl.
uniform vec2 c = vec2(-0.6, 0.6);
uniform vec2 off = vec2(0.0, 0.0);
uniform int iter = 60;
uniform float norm = 60.0;
uniform float zoom = 1.0;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec2 z = vec2(3.0 * (st.s - 0.5) / zoom - off.x, 2.0 * (st.t - 0.5) / zoom - off.y);
    float waves = sin(4.0 * z.x + 6.2831853 * c.x) + sin(4.0 * z.y + 6.2831853 * c.y)
        + sin(3.0 * (z.x + z.y)) + sin(6.0 * length(z - c));
    gl_FragColor = outputColor(mod((waves * 0.125 + 0.5) * float(iter) / norm, 1.0));
}
